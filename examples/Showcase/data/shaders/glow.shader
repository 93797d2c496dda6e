// Soft glow: brightens the albedo where it is already bright.
float4 glow(float4 albedo, float strength)
{
	float luminance = dot(albedo.rgb, float3(0.299, 0.587, 0.114));
	return albedo + albedo * saturate(luminance - 0.6) * strength;
}
